// Build-time tool: makes a keyed database file from SQL scripts, run in the order given.
//   quarnel_dbbuild <quarnel.conf> <output file> <script.sql>...
// The key is read from the settings file, so it never appears on a command line.
// The file is built under a temporary name and renamed into place only when complete.

#include "platform/core/settings.h"
#include "platform/db/database.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: quarnel_dbbuild <quarnel.conf> <output file> <script.sql>...\n";
        return 2;
    }
    std::string problem;
    const auto settings = quarnel::readDeploymentSettings(argv[1], &problem);
    if (!settings) {
        std::cerr << "quarnel_dbbuild: " << problem << "\n";
        return 1;
    }
    const fs::path output = argv[2];
    fs::path partial = output;
    partial += ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    try {
        {
            auto db = quarnel::db::Database::open(partial, settings->databasePassword,
                                                  quarnel::db::Database::OpenMode::CreateIfMissing);
            for (int i = 3; i < argc; ++i) {
                std::ifstream in(argv[i], std::ios::binary);
                if (!in) {
                    std::cerr << "quarnel_dbbuild: cannot read " << argv[i] << "\n";
                    fs::remove(partial, ec);
                    return 1;
                }
                std::ostringstream text;
                text << in.rdbuf();
                try {
                    quarnel::db::Database::Transaction tx(db);
                    db.executeScript(text.str());
                    tx.commit();
                } catch (const quarnel::db::DbError& e) {
                    std::cerr << argv[i] << ": " << e.what() << "\n";
                    throw;
                }
            }
        }
        fs::rename(partial, output);
    } catch (const std::exception& e) {
        std::cerr << "quarnel_dbbuild: " << output.string() << " not built: " << e.what() << "\n";
        fs::remove(partial, ec);
        return 1;
    }
    return 0;
}
