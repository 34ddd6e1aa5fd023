/*
 * Gathers a page's changes for a save when some texts first need an answer from the server. One
 * pass runs getSaveDataJsonOnject, which looks texts up in m_verdicts through
 * checkCurPageSensitive; a text without a verdict ends the pass, its check is requested, and the
 * answer starts a new pass from the unchanged input. The caller's done runs after a pass that
 * needs no further check. m_run ties each answer to its collection, so answers for an older one
 * are dropped.
 */
#include "CMBasicWidget.h"

#include "EditorResources.h"
#include "commodity/data/goodsApi.h"

#include <QDebug>
#include <QMap>
#include <QPointer>

CMBasicWidget::CMBasicWidget(QWidget *parent)
    : QWidget(parent)
{
    EditorResources::ensureLoaded();
}

CMBasicWidget::~CMBasicWidget() = default;

int CMBasicWidget::getSaveDataJsonOnject(QJsonObject &out, bool checkOnly)
{
    Q_UNUSED(out)
    Q_UNUSED(checkOnly)
    return 0;
}

void CMBasicWidget::updateData(const QString &key)
{
    Q_UNUSED(key)
}

void CMBasicWidget::collectSaveData(const QJsonObject &in, Collected done)
{
    m_verdicts.clear();
    // Raising m_run first makes a pending answer of an earlier collection fail its run test, so
    // that collection's done is not called any more.
    collectAgain(in, ++m_run, done);
}

void CMBasicWidget::collectAgain(const QJsonObject &in, int run, const Collected &done)
{
    // Each pass collects from the start: what goes into the save is what the page shows once
    // every text of it has its answer.
    QJsonObject out = in;
    m_hasAsk = false;
    QPointer<CMBasicWidget> self(this);
    ++m_passDepth;
    const int result = getSaveDataJsonOnject(out, false);
    // The pass may wait for the editor's web page, so this page can be gone by now; no member may
    // be touched before this test.
    if (!self)
        return;
    // Lowered before the run test, so a pass that a newer collection has overtaken still balances
    // the count behind isCollecting().
    --m_passDepth;
    if (run != m_run)
        return;
    if (result != UncheckedText || !m_hasAsk) {
        // State is settled before done runs, because done may start the next collection.
        // UncheckedText without a noted ask leaves nothing to request, so it is reported as -3.
        m_waiting = false;
        m_verdicts.clear();
        done(result == UncheckedText ? -3 : result, out);
        return;
    }
    const Ask ask = m_ask;
    const QMap<QString, QString> params {{QStringLiteral("text"), ask.text},
                                         {QStringLiteral("isCode"), ask.isCode},
                                         {QStringLiteral("isTxt"), ask.isTxt}};
    qDebug().noquote() << QStringLiteral("CMBasicWidget::collectSaveData: checking a text of ")
            + QString::number(ask.text.size());
    m_waiting = true;
    goodsApi::getInstance()->call(goodsApi::OpSensitive,
                                  params,
                                  this,
                                  [this, in, run, done, ask](int err_code, const QJsonObject &obj) {
                                      if (run != m_run)
                                          return;
                                      // A failed check is stored too: the next pass then finds its
                                      // failure text and ends with -3 instead of asking again.
                                      m_verdicts.insert(keyOf(ask), verdictOf(err_code, obj));
                                      collectAgain(in, run, done);
                                  });
}

std::pair<bool, QString> CMBasicWidget::checkCurPageSensitive(const QString &text,
                                                              const QString &isCode,
                                                              const QString &isTxt)
{
    m_sensitive = false;
    m_sensitiveWords.clear();
    m_checkFailure.clear();
    m_unchecked = false;
    const Ask ask {text, isCode, isTxt};
    const auto found = m_verdicts.constFind(keyOf(ask));
    if (found == m_verdicts.constEnd()) {
        m_unchecked = true;
        // With two new texts A and B, the first one looked up is kept: A is asked after this pass,
        // B after the next.
        if (!m_hasAsk) {
            m_ask = ask;
            m_hasAsk = true;
        }
        return {false, QString()};
    }
    m_sensitive = found->sensitive;
    m_sensitiveWords = found->words;
    m_checkFailure = found->failure;
    return {m_sensitive, m_sensitiveWords};
}

int CMBasicWidget::failedCheck(QJsonObject &out) const
{
    // Tested first, because an unchecked text also leaves m_checkFailure empty and would otherwise
    // pass as 0.
    if (m_unchecked)
        return UncheckedText;
    if (m_checkFailure.isEmpty())
        return 0;
    out.insert(QStringLiteral("extMsg"), m_checkFailure);
    return -3;
}

QString CMBasicWidget::keyOf(const Ask &ask)
{
    // Flags "N" and "Y" with text "abc" give "NYabc", so the same text asked with other flags has
    // its own verdict.
    return ask.isCode + ask.isTxt + ask.text;
}

CMBasicWidget::Verdict CMBasicWidget::verdictOf(int err_code, const QJsonObject &obj)
{
    Verdict verdict;
    if (err_code == 0) {
        if (obj.value(QStringLiteral("isSensitive")).toString() == QLatin1String("Y")) {
            verdict.sensitive = true;
            verdict.words = obj.value(QStringLiteral("sensitiveWord")).toString();
        }
        return verdict;
    }
    // A check the server answered in its own form and refused is the check's failure; one that
    // met silence, a dropped connection or an HTTP error is the network's, as the save says
    // of its other requests.
    if (err_code != goodsApi::NoAnswer && obj.contains(QStringLiteral("returnFlag")))
        verdict.failure = QStringLiteral("敏感词检查失败，请稍后重试");
    else
        verdict.failure = QStringLiteral("网络异常，请稍后重试");
    return verdict;
}
