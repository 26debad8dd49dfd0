#include "app/projectloadwrites.h"

#include "app/projectschema.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;
namespace schema = quarnel::db::schema;
using quarnel::db::Value;

namespace quarnel {

namespace {

//! A file brought into the project folder: copied beside its target first, put in place by
//! a rename (an older file of that name set aside), and undone unless kept.
class PictureCopy {
public:
    PictureCopy(const fs::path& source, const fs::path& target) : target_(target)
    {
        staged_ = target;
        staged_ += ".copying";
        aside_ = target;
        aside_ += ".replaced";
        std::error_code error;
        fs::copy_file(source, staged_, fs::copy_options::overwrite_existing, error);
        if (error) {
            removeQuietly(staged_);
            throw std::runtime_error("the map picture " + source.string() +
                                     " cannot be copied into the project folder: " + error.message());
        }
    }
    PictureCopy(const PictureCopy&) = delete;
    PictureCopy& operator=(const PictureCopy&) = delete;

    ~PictureCopy()
    {
        if (placed_ && !kept_) {
            std::error_code ignored;
            if (hadTarget_)
                fs::rename(aside_, target_, ignored);
            else
                fs::remove(target_, ignored);
        }
        removeQuietly(staged_);
        if (kept_)
            removeQuietly(aside_);
    }

    void place()
    {
        std::error_code error;
        hadTarget_ = fs::exists(target_, error);
        if (hadTarget_)
            fs::rename(target_, aside_, error);
        if (!error) {
            fs::rename(staged_, target_, error);
            if (error && hadTarget_) {
                std::error_code ignored;
                fs::rename(aside_, target_, ignored);
            }
        }
        if (error)
            throw std::runtime_error("the map picture cannot be put in place: " + error.message());
        placed_ = true;
    }

    void keep() { kept_ = true; }

private:
    static void removeQuietly(const fs::path& file)
    {
        std::error_code ignored;
        fs::remove(file, ignored);
    }

    fs::path target_;
    fs::path staged_;
    fs::path aside_;
    bool hadTarget_ = false;
    bool placed_ = false;
    bool kept_ = false;
};

} // namespace

bool commitLoadWrites(db::Database& projectDb, const fs::path& projectFolder, const MapRecordRepairs& repairs)
{
    namespace t = schema::Map;
    std::optional<PictureCopy> copy;
    if (!repairs.copyFrom.empty() && repairs.pictureName)
        copy.emplace(repairs.copyFrom, projectFolder / fs::path(*repairs.pictureName));

    db::Database::Transaction transaction(projectDb);
    const bool oldProject = upgradeLoadedProject(projectDb);
    if (repairs.pictureName || repairs.scaleOfTen) {
        auto rs = projectDb.table(t::table);
        if (rs.empty())
            throw std::runtime_error(std::string(t::table) + " has no row to repair");
        rs.edit();
        if (repairs.pictureName)
            rs.setField(t::picture, Value(*repairs.pictureName));
        if (repairs.scaleOfTen)
            rs.setField(t::scale, Value(10));
        rs.update();
    }
    if (copy)
        copy->place();
    transaction.commit();
    if (copy)
        copy->keep();
    return oldProject;
}

} // namespace quarnel
