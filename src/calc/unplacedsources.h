#pragma once
// Hazard sources a calculation meets without a position on the map (危险源.x1 or y1 empty, never
// placed). The consequence and individual-risk steps leave them out and the societal-risk step
// counts them at (0, 0); neither is visible in a figure. The steps note each such source here,
// and the window names them once, when the run (the whole chain, or one step run alone) ends:
// which sources, what the steps did with them, and where the analyst places them.

#include <cstdint>
#include <string>
#include <vector>

namespace quarnel::db {
class Database;
}

namespace quarnel::calc {

//! The steps that meet a source without a position, in the order of the chain.
enum class UnplacedStep { Consequences, IndividualRisk, SocietalRisk };

class UnplacedSources {
public:
    //! `step` met hazard source `id`, named `name`, without a position.
    void add(UnplacedStep step, std::int64_t id, const std::string& name);
    //! Takes in what another collection noted (a step's, into the chain's).
    void merge(const UnplacedSources& other);
    bool empty() const { return sources_.empty(); }

    //! The one message for the analyst; empty when no source was met. Each source is listed
    //! with its enterprise (read from `projectDb`; left out when it cannot be read), at most
    //! unplacedListedAtMost of them.
    std::string message(db::Database& projectDb) const;

private:
    struct Source {
        std::int64_t id = 0;
        std::string name;
        bool metBy[3] = {false, false, false};
    };
    std::vector<Source> sources_; //!< in the order first met
};

//! Sources listed by name in the message; any more are counted.
inline constexpr int unplacedListedAtMost = 20;

} // namespace quarnel::calc
