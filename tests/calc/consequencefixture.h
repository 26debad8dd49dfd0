#pragma once
// A small project, a catalogue of its own and the model objects of the built
// library, for tests of the consequence step.

#include "calc/consequencerun.h"
#include "calc/runcontrol.h"
#include "platform/core/modelobjects.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/fixtureproject.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace quarnel::test {

//! The float-rounded value a Single column holds.
inline double single(double v) { return static_cast<double>(static_cast<float>(v)); }

//! The nine model objects of a copy of the program folder's library.
class LibraryModels {
public:
    LibraryModels() : registry_(installed(folder_))
    {
        auto bound = bindModelObjects(registry_);
        if (bound)
            objects_ = *bound;
    }
    bool ok() const { return objects_.poolFireModel != nullptr; }
    const ModelObjects& objects() const { return objects_; }
    calc::ConsequenceModels models() const
    {
        return {objects_.explosionModel.get(), objects_.vesselBurstModel.get(), objects_.poolFireModel.get(),
                objects_.bleveModel.get(),     objects_.vaporModel.get(),       objects_.flammableCloudModel.get(),
                objects_.toxicCloudModel.get()};
    }
    //! A fresh object of a class, to compute an expected value independently of the run.
    std::shared_ptr<quarn2::Dispatch> create(const std::string& className)
    {
        return registry_.create("Quarn2." + className);
    }

private:
    //! A program folder holding a copy of the built library only.
    static std::filesystem::path installed(const TempFolder& folder)
    {
        std::filesystem::copy_file(programFolder() / std::string(modelLibraryFileName),
                                   folder / std::string(modelLibraryFileName));
        return folder.path();
    }
    TempFolder folder_;
    ComponentRegistry registry_;
    ModelObjects objects_;
};

//! The fields of a scenario as the release step leaves them.
struct ScenarioFields {
    std::string failureMode = "容器整体破裂";
    std::optional<double> frequency = 1e-5;
    std::string componentId = "4";
    bool wholeExplosion = false, poolFire = false, bleve = false, vapourCloud = false, toxic = false;
    bool continuous = false;
    std::optional<double> releasedMass, cloudMass, vapourRate, poolArea;
    int stage = 1;
};

class ConsequenceFixture : public ::testing::Test {
protected:
    explicit ConsequenceFixture(FixtureSystem::Catalogue catalogue = FixtureSystem::Catalogue::Empty)
        : system(catalogue)
    {
    }
    void SetUp() override { ASSERT_TRUE(library.ok()); }

    int addSource(HazardSourceFields fields)
    {
        if (!fields.x1)
            fields.x1 = 0;
        if (!fields.y1)
            fields.y1 = 0;
        return project.addHazardSource(fields);
    }

    std::int64_t addScenario(int sourceId, const ScenarioFields& f)
    {
        namespace s = db::schema::Scenario;
        auto optional = [](const std::optional<double>& v) { return v ? db::Value(*v) : db::Value(); };
        return project.insert(s::table, {{s::sourceId, sourceId},
                                         {s::failureMode, f.failureMode},
                                         {s::frequency, optional(f.frequency)},
                                         {s::componentId, f.componentId},
                                         {s::wholeExplosion, db::Value::boolean(f.wholeExplosion)},
                                         {s::poolFire, db::Value::boolean(f.poolFire)},
                                         {s::bleve, db::Value::boolean(f.bleve)},
                                         {s::vapourCloudExplosion, db::Value::boolean(f.vapourCloud)},
                                         {s::toxicDispersion, db::Value::boolean(f.toxic)},
                                         {s::continuous, db::Value::boolean(f.continuous)},
                                         {s::releasedMass, optional(f.releasedMass)},
                                         {s::cloudMass, optional(f.cloudMass)},
                                         {s::vapourRate, optional(f.vapourRate)},
                                         {s::poolArea, optional(f.poolArea)},
                                         {s::stage, f.stage}});
    }

    //! 16 directions at 2.0 m/s and one at 3.0, frequencies A 5, B 10, C 20, D 40, E 15, F 10:
    //! cases 2.0 D, 3.25 D, 4.5 C and calm 1.0 E. The mean speed 2.0 lies outside the band of the
    //! middle case, which takes the midpoint of the others. Terrain: farmland.
    static calc::WeatherPanelInput standardWeather()
    {
        calc::WeatherPanelInput panel;
        panel.windRose.push_back({"风向", "风速", "频率"});
        for (int i = 0; i < 16; ++i)
            panel.windRose.push_back({"", i == 5 ? "3.0" : "2.0", "5"});
        panel.windRose.push_back({"静风", "", "3"});
        panel.stability.push_back({"稳定度", "频率"});
        for (const char* f : {"5", "10", "20", "40", "15", "10"})
            panel.stability.push_back({"", f});
        panel.meanWindSpeed = "2.0";
        panel.meanTemperature = "15";
        panel.terrainIndex = 1;
        return panel;
    }

    calc::ConsequenceRunResult run() { return run(library.models()); }
    //! The run with these model objects.
    calc::ConsequenceRunResult run(const calc::ConsequenceModels& models)
    {
        calc::ConsequenceRunInput input;
        input.projectFolder = project.folder();
        input.weather = weather;
        input.enterpriseRows = 2;
        input.firstEnterpriseEntry = "化工厂";
        input.pictureWidth = 2000;
        input.pictureHeight = 2000;
        input.mapScale = 1;
        return calc::CalcConsequences(project.db(), system.db(), models, input, control);
    }

    //! The rows of a table in table order.
    db::Recordset rows(const char* table, const std::string& where = "1=1", const db::Params& params = {})
    {
        return project.db().table(table, where, params);
    }
    db::Value scenarioField(std::int64_t key, const std::string& field)
    {
        return project.db().scalar("SELECT " + db::quoteIdentifier(field) + " FROM 事故情景 WHERE sgqjid=?", {key});
    }
    db::Value sourceField(int id, const std::string& field)
    {
        return project.db().scalar("SELECT " + db::quoteIdentifier(field) + " FROM 危险源 WHERE id=?", {id});
    }
    std::string logFile() const
    {
        std::ifstream in(project.folder() / "计算1.dat", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    LibraryModels library;
    FixtureProject project;
    FixtureSystem system;
    calc::SilentRunControl control;
    calc::WeatherPanelInput weather = standardWeather();
};

} // namespace quarnel::test
