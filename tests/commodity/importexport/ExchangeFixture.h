/*
 * Gives the import and export tests a common starting state and ways to read back what a user
 * would find: open notices, the toast, stored export rows and files on disk. reset() comes first
 * in a test's set-up, and settings for the fake server's exchange part go after it. The lookups do
 * not fail by themselves: they return an empty value or a marker text, so that the comparison in
 * the calling test shows what was found.
 */
#ifndef EXCHANGEFIXTURE_H
#define EXCHANGEFIXTURE_H

#include "ExchangeRoutes.h"
#include "app/CommonData.h"
#include "commodity/importexport/SuspensionWindow.h"
#include "tests/commodity/data/GoodsRoadFixture.h"
#include "widgets/QCusToolTip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>

// The demo account against the fake, with a clean export log and no notice left open.
namespace ExchangeFixture {

// False means the shared goods set-up failed and nothing below was cleaned, so callers wrap it in
// QVERIFY. A test that wants its jobs finished over the push channel must switch that on after
// this call, which switches it off.
inline bool reset()
{
    if (!GoodsRoad::reset())
        return false;
    GoodsRoad::query(QStringLiteral("DELETE FROM exportInfo"));
    GoodsRoad::market().exchange().reset();
    // These tests deliver the notices themselves; the push road has its own test.
    GoodsRoad::market().exchange().setFinishByPush(false);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<SuspensionWindow *>(w) || w->objectName() == "CMPromptBasicWindow")
            w->close();
    }
    // Events posted by the closing windows run now, not in the middle of the next test.
    QCoreApplication::processEvents();
    return true;
}

// The import dialog's category list holds one category of the demo account, 细类 (R1110).
inline void keepOneImportCategory()
{
    GoodsRoad::query("DELETE FROM supplyCateInfo");
    GoodsRoad::query("INSERT INTO supplyCateInfo (account, firstCategoryCode, firstCategoryName, "
                     "secondyCategoryCode, secondyCategoryName, thirdCategoryCode, "
                     "fourCategoryCode, fourCategoryName, salesChannels) VALUES (?, 'R1', '大类', "
                     "'R11', '中类', 'R111', 'R1110', '细类', '1')",
                     {CommonData::getInstance()->getUserInfo().userName});
}

inline QList<SuspensionWindow *> notices()
{
    QList<SuspensionWindow *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *notice = qobject_cast<SuspensionWindow *>(w);
        if (notice && notice->isVisible())
            found << notice;
    }
    return found;
}

// Reads one notice only. The order of topLevelWidgets() is not fixed, so with two notices open
// either text may come back; reset() closes earlier ones to keep this clear.
inline QString noticeText()
{
    const QList<SuspensionWindow *> open = notices();
    return open.isEmpty() ? QString() : open.first()->text();
}

inline QWidget *visibleWindow(const QString &objectName)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            return w;
    }
    return nullptr;
}

// The text of the toast while it shows.
inline QString toastText()
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    auto *label = tip->findChild<QLabel *>(QStringLiteral("msgLabel"));
    return tip->isVisible() && label ? label->text() : QString();
}

inline QString exportStatus(const QString &reqID)
{
    const QList<QVariantList> rows = GoodsRoad::query(
        QStringLiteral("SELECT exportStatus FROM exportInfo WHERE reqID = ?"), {reqID});
    // The marker tells a missing row from a row whose status is empty.
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().value(0).toString();
}

inline QByteArray read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened differs in this way from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void write(const QString &path, const QByteArray &data)
{
    // Earlier content is replaced. The folder has to exist already, since a failed open is passed
    // over silently and shows only when the file is read.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

// A fresh folder under the test's HOME.
inline QString folder(const QString &name)
{
    const QString path = TestSupport::home() + QStringLiteral("/exports/") + name;
    // A second call with the same name empties the folder again, so take the path before writing
    // any file into it.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

} // namespace ExchangeFixture

#endif // EXCHANGEFIXTURE_H
