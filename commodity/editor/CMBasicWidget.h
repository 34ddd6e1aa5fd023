#ifndef CMBASICWIDGET_H
#define CMBASICWIDGET_H

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

// The base of the detail pane's pages: set up from the detail object once, asked for changes,
// told to reload one field. Pages check texts against the sensitive-word list before saving.
class CMBasicWidget : public QWidget
{
    Q_OBJECT
public:
    // getSaveDataJsonOnject's answer for a text that has to be checked first: the page's
    // collection asks the check and collects again with its answer.
    static constexpr int UncheckedText = -4;

    explicit CMBasicWidget(QWidget *parent = nullptr);
    ~CMBasicWidget() override;

    virtual void setupUI(const QJsonObject &detail) = 0;
    // 1 changes written, 0 none, -1 a required value missing, -2 sensitive words ("extInfo"),
    // -3 a sensitive-word check that did not come back ("extMsg" says why): nothing is saved
    // unchecked. Outside collectSaveData a text to check answers UncheckedText.
    virtual int getSaveDataJsonOnject(QJsonObject &out, bool checkOnly);
    virtual void updateData(const QString &key);

    using Collected = std::function<void(int result, const QJsonObject &out)>;
    // The save's collection of this page into a copy of in: done hears the result of
    // getSaveDataJsonOnject once every text it saves was checked. Each check is a request
    // answered to this page, so a page that goes meanwhile hears nothing and says nothing; a
    // new collection drops the answers of the one before.
    void collectSaveData(const QJsonObject &in, Collected done);

    // What this collection's check said of the text; a text not checked yet is noted as the
    // one to ask, and failedCheck() then answers UncheckedText.
    std::pair<bool, QString>
    checkCurPageSensitive(const QString &text, const QString &isCode, const QString &isTxt);
    // Why the last check could not tell whether the text is clean; empty after an answer.
    QString checkFailure() const { return m_checkFailure; }

    void setProductCode(const QString &code) { m_productCode = code; }
    QString productCode() const { return m_productCode; }
    bool isSetUp() const { return m_initialized; }
    // True while the page's collection waits for a sensitive-word check.
    bool isWaiting() const { return m_waiting; }
    // True while the collection reads the page (which may wait for its editor's web page).
    bool isCollecting() const { return m_passDepth > 0; }

protected:
    bool m_initialized = false;
    QString m_productCode;
    bool m_sensitive = false;
    QString m_sensitiveWords;

    // After a check: -3 with the failure put in out when it did not come back, UncheckedText
    // when the text is still to be checked, else 0.
    int failedCheck(QJsonObject &out) const;

private:
    struct Verdict
    {
        bool sensitive = false;
        QString words;
        QString failure;
    };
    struct Ask
    {
        QString text;
        QString isCode;
        QString isTxt;
    };
    static QString keyOf(const Ask &ask);
    static Verdict verdictOf(int err_code, const QJsonObject &obj);
    void collectAgain(const QJsonObject &in, int run, const Collected &done);

    // The number of the collection under way; answers of earlier ones are dropped.
    int m_run = 0;
    int m_passDepth = 0;
    bool m_waiting = false;
    bool m_unchecked = false;
    // The first text of this pass that no check has answered yet.
    Ask m_ask;
    bool m_hasAsk = false;
    // The answers of this collection's checks, by what was asked.
    QHash<QString, Verdict> m_verdicts;
    QString m_checkFailure;
};

#endif // CMBASICWIDGET_H
