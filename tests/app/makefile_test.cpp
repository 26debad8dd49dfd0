// `make -j build` and `make -j run` on a fresh machine: the configure needs Qt and the
// libraries that the package install brings, so it must not start beside that install. The
// Makefile runs in a folder of its own with stand-ins for the install and for cmake: the
// install's stand-in waits a moment for a configure started beside it, and cmake's refuses
// a configure that comes before the install has ended.
#include "support/buildfolders.h"
#include "support/tempfolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quarnel::test {
namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

struct MakeRun {
    int exitCode = -1;
    std::string output;
};

//! `make -j8 <target>` with the checkout's Makefile in `folder`, the stand-ins first on the path.
MakeRun runMake(const TempFolder& folder, const char* target)
{
    fs::copy_file(sourceFolder() / "Makefile", folder / "Makefile", fs::copy_options::overwrite_existing);
    // the package install: it waits (at most two seconds, so that a configure started beside it
    // has begun) and then ends
    writeScript(folder / "scripts" / "install-deps.sh",
                "for i in $(seq 40); do [ -e configure-started ] && break; sleep 0.05; done\n"
                "touch deps-installed\n");
    // cmake: the configure needs what the install brings; the build itself does nothing
    writeScript(folder / "stand-ins" / "cmake",
                "#!/bin/sh\n"
                "if [ \"$1\" = \"-S\" ]; then\n"
                "  touch configure-started\n"
                "  [ -e deps-installed ] || { echo 'configured before the packages were installed'; exit 1; }\n"
                "  mkdir -p out && touch out/build.ninja\n"
                "fi\n"
                "exit 0\n");
    QProcess make;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QString::fromStdString((folder / "stand-ins").string()) +
                                                   QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.remove(QStringLiteral("MAKEFLAGS"));
    make.setProcessEnvironment(environment);
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    make.start(QStringLiteral("make"), {QStringLiteral("-j8"), QString::fromLatin1(target), QStringLiteral("BUILD_DIR=out"),
                                        QStringLiteral("JOBS=1")});
    MakeRun run;
    if (!make.waitForFinished(120000)) {
        make.kill();
        make.waitForFinished();
        run.output = "make did not end";
        return run;
    }
    run.exitCode = make.exitStatus() == QProcess::NormalExit ? make.exitCode() : -1;
    run.output = make.readAll().toStdString();
    return run;
}

TEST(Makefile, UnderMakeJTheConfigureWaitsForThePackageInstall)
{
    // `program` is what `make run` builds before it starts the window
    for (const char* target : {"build", "program"}) {
        TempFolder folder;
        const MakeRun run = runMake(folder, target);
        EXPECT_EQ(run.exitCode, 0) << "make -j8 " << target << ":\n" << run.output;
        EXPECT_TRUE(fs::exists(folder / "out" / "build.ninja")) << target << " configured";
    }
}

} // namespace
} // namespace quarnel::test
