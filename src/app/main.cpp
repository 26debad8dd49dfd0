#include "app/modukey.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    // the program folder holds the library, the databases, the templates and the help
    return quarnel::Main(QDir(QCoreApplication::applicationDirPath()).absolutePath());
}
