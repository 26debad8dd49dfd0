#include "support/xlsxreadback.h"

#include "support/buildfolders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace quarnel::test {

ReadBackWorkbook readWorkbookIndependently(const std::filesystem::path& path)
{
    ReadBackWorkbook result;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QString::fromStdString((testDataFolder() / "support" / "xlsxdump.py").string()),
                  QString::fromStdString(path.string())});
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        result.error = QStringLiteral("python reader failed: ") + QString::fromUtf8(python.readAllStandardError());
        return result;
    }
    QJsonParseError parseError;
    const auto json = QJsonDocument::fromJson(python.readAllStandardOutput(), &parseError);
    if (json.isNull()) {
        result.error = QStringLiteral("python reader wrote no JSON: ") + parseError.errorString();
        return result;
    }
    for (const auto sheetValue : json.object().value(QStringLiteral("sheets")).toArray()) {
        const auto sheetObject = sheetValue.toObject();
        ReadBackSheet sheet;
        sheet.name = sheetObject.value(QStringLiteral("name")).toString();
        const auto cells = sheetObject.value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const auto cellObject = it.value().toObject();
            ReadBackCell cell;
            cell.type = cellObject.value(QStringLiteral("type")).toString();
            const auto value = cellObject.value(QStringLiteral("value"));
            if (value.isDouble())
                cell.number = value.toDouble();
            else
                cell.text = value.toString();
            cell.fill = cellObject.value(QStringLiteral("fill")).toString();
            sheet.cells.emplace(it.key(), cell);
        }
        result.sheets.push_back(std::move(sheet));
    }
    return result;
}

} // namespace quarnel::test
