#include "app/modukey.h"
#include "app/qttranslations.h"
#include "map/pictureimport.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarnel"));
    // Qt's standard buttons and dialogs in Chinese, as the rest of the program
    quarnel::installQtTranslations(app);
    // one image allocation limit for every picture the program reads (import and load alike)
    quarnel::PictureImport::setAllocationLimit();
    // the program folder holds the library, the databases, the templates and the help
    return quarnel::Main(QDir(QCoreApplication::applicationDirPath()).absolutePath());
}
