#ifndef MANAGERFIXTURE_H
#define MANAGERFIXTURE_H

#include "tests/support/TestSupport.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>

// The demo account logged in against the fake marketplace, with its real commidity.db filled
// directly for the commodity manager's tests.
namespace ManagerFixture {

// Logs in once and waits until no download runs; false when the login road failed.
bool ready();
// Empties the goods tables of the account.
void clear();
// Answers of earlier cases may still be on their way: a refused update asks for a full download
// through a queued signal, and that download runs. Lets each one land and finish.
bool settle();
QString account();

QVector<QStringList> sql(const QString &statement, const QVariantList &values = {});
// One main product; columns by name over a plain on-sale product.
void insertProduct(const QString &code, const QMap<QString, QString> &columns = {});
// count products code prefix+i (i from 1) in one transaction, with the same extra columns.
void insertProducts(const QString &prefix, int count, const QMap<QString, QString> &columns = {});
// One row of the platform categories: four levels of codes (names "名"+code).
void insertSupplyCategory(const QString &first,
                          const QString &second,
                          const QString &third,
                          const QString &fourth);

// Answers every question (the update check's, the full-download confirmation) with "否" (or
// "是") through the question call's seam while it lives, and counts them.
class PromptAnswerer
{
public:
    PromptAnswerer() { m_answers.every(Question::Answer::No); }
    void setYes(bool yes) { m_answers.every(yes ? Question::Answer::Yes : Question::Answer::No); }
    int answered() const { return m_answers.asked(); }
    // Sees each question's box before it is answered.
    void onAsked(const std::function<void(QDialog *box)> &look) { m_answers.onAsked(look); }

private:
    TestSupport::Answers m_answers {};
};

} // namespace ManagerFixture

#endif // MANAGERFIXTURE_H
