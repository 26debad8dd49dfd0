#include "support/tempfolder.h"

#include <atomic>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace quarnel::test {

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path()
            / ("quarnel-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-"
               + std::to_string(random() % 100000));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace quarnel::test
