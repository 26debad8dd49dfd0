// Qt's own buttons and dialogs read in Chinese once its translation is installed.
#include "app/qttranslations.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(QtTranslations, StandardButtonsReadInChinese)
{
    QTranslator* translator = quarnel::installQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_zh_CN is not installed (Debian qt6-translations-l10n)";
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("标题"), QStringLiteral("正文"),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&').left(1), QStringLiteral("是"));
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&').left(1), QStringLiteral("否"));
    }
    // the other tests of this program see Qt's texts as they were
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
