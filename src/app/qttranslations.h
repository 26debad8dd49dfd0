#pragma once
// Qt's own texts (the standard buttons OK/Cancel/Yes/No, the file and colour dialogs) in the
// language of the program: Qt's translation qtbase_zh_CN, from Debian's qt6-translations-l10n.

class QCoreApplication;
class QTranslator;

namespace quarnel {

//! Loads qtbase_zh_CN from Qt's translations folder and installs it into `app`. Returns the
//! translator (owned by `app`), or null when the translation is not installed: Qt's texts
//! then stay in English and the program works on.
QTranslator* installQtTranslations(QCoreApplication& app);

} // namespace quarnel
