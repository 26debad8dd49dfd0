#include "platform/dialogs.h"

#include <QRegularExpression>
#include <QStringList>

namespace quarnel {

namespace {

// Windows matched patterns without regard to case; here "*.xls" also offers "*.XLS".
QStringList patternsInBothCases(const QString& patterns)
{
    QStringList result;
    for (QString p : patterns.split(u';', Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        for (const QString& variant : {p, p.toLower(), p.toUpper()}) {
            if (!result.contains(variant))
                result << variant;
        }
    }
    return result;
}

} // namespace

QString qtFileFilter(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split(u'|');
    if (classicFilter.isEmpty())
        return {};
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = i + 1 < parts.size() ? parts[i + 1] : parts[i];
        description.remove(trailingPatterns);
        const QStringList all = patternsInBothCases(patterns);
        if (all.isEmpty())
            continue;
        if (description.isEmpty())
            description = all.first();
        entries << description + QStringLiteral(" (") + all.join(u' ') + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace quarnel
