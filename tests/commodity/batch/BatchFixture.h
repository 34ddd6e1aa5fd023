/*
 * Shared helpers for the batch dialog tests, in three groups: rows put into and read from the
 * product tables, product lists in the form the dialogs take, and widgets found by text or object
 * name. PromptAnswer adds a scripted reply to the question a dialog may ask. Everything is inline
 * or a template, since several test sources include this header.
 */
#ifndef BATCHFIXTURE_H
#define BATCHFIXTURE_H

#include "GoodsStoreFixture.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/mainCommidityStr.h"
#include "commodity/kit/CMOverRangePromptWindow.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>

// Products and SKUs of the logged-in fixture account, and the dialogs' controls by their texts.
namespace BatchFixture {

// Starts from default values and lets the given columns replace or extend them: code "R1" is named
// 规格R1 unless subCmName is passed.
inline void
insertChild(const QString &product, const QString &code, const QMap<QString, QString> &columns = {})
{
    QMap<QString, QString> values {
        {QStringLiteral("account"), QLatin1String(GoodsStoreFixture::kAccount)},
        {QStringLiteral("productCode"), product},
        {QStringLiteral("subCmCode"), code},
        {QStringLiteral("subCmName"), QStringLiteral("规格") + code},
        {QStringLiteral("lastModifyTime"), QStringLiteral("2026-12-01 10:00:00")}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        values.insert(it.key(), it.value());
    QStringList marks;
    QVariantList bound;
    // A QMap iterates in key order and keys() returns the same order, so the n-th column name,
    // mark and bound value belong together. Column names go into the statement as text; values are
    // bound.
    for (auto it = values.begin(); it != values.end(); ++it) {
        marks.append(QStringLiteral("?"));
        bound.append(it.value());
    }
    GoodsStoreFixture::sql(
        QStringLiteral("INSERT INTO childProductInfo (%1) VALUES (%2)")
            .arg(values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        bound);
}

// Returns the products in the order of the codes, whatever order the store reads them in, so tests
// can rely on row positions. A code that is not found adds nothing, and one given twice appears
// twice.
inline QList<mainCommidityStr> products(const QStringList &codes)
{
    QVector<mainCommidityStr> read;
    CommidityDataStore::getInstance()->getSelectedGoodsData(codes, QStringList(), read);
    QList<mainCommidityStr> ordered;
    for (const QString &code : codes) {
        for (const mainCommidityStr &product : qAsConst(read)) {
            if (product.productCode == code)
                ordered.append(product);
        }
    }
    return ordered;
}

inline QString
value(const QString &table, const QString &column, const QString &keyColumn, const QString &key)
{
    const QVector<QStringList> rows = GoodsStoreFixture::sql(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn), {key});
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().value(0);
}

inline QString mainValue(const QString &code, const QString &column)
{
    return value(QStringLiteral("mainProductInfo"), column, QStringLiteral("productCode"), code);
}

inline QString childValue(const QString &subCode, const QString &column)
{
    return value(QStringLiteral("childProductInfo"), column, QStringLiteral("subCmCode"), subCode);
}

// Searches all levels below root, hidden widgets included, for an exact match, spaces too. The
// first match wins; null means there is none.
template<typename T> T *byText(QWidget *root, const QString &text)
{
    for (T *widget : root->findChildren<T *>()) {
        if (widget->text() == text)
            return widget;
    }
    return nullptr;
}

// QVERIFY2 returns from this helper only: a missing button is recorded as a failure, and the
// calling test goes on.
inline void clickText(QWidget *root, const QString &text)
{
    auto *button = byText<QAbstractButton>(root, text);
    QVERIFY2(button, qPrintable(text));
    button->click();
}

inline QPushButton *button(QWidget *root, const char *name)
{
    return root->findChild<QPushButton *>(QLatin1String(name));
}

// Answers the next goods question as the named button would ("saveBtn" 是, "cancelBtn" 否)
// through the question call's seam while it lives; *question is the question it asked.
class PromptAnswer
{
public:
    // Any name other than "saveBtn" counts as No.
    explicit PromptAnswer(const char *buttonName)
        : m_answers(
            {qstrcmp(buttonName, "saveBtn") == 0 ? Question::Answer::Yes : Question::Answer::No})
    { }
    // Picks the first text that ends in the full-width "？", passing over plain notices. The result
    // is a null string if no question was asked.
    QString operator*() const
    {
        for (const QString &text : m_answers.texts()) {
            if (text.endsWith(QStringLiteral("？")))
                return text;
        }
        return QString();
    }

private:
    TestSupport::Answers m_answers;
};

} // namespace BatchFixture

#endif // BATCHFIXTURE_H
