#ifndef CMBASICWIDGET_H
#define CMBASICWIDGET_H

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <utility>

class QEventLoop;

// The base of the detail pane's pages: set up from the detail object once, asked for changes,
// told to reload one field. Pages check texts against the sensitive-word list before saving.
class CMBasicWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CMBasicWidget(QWidget *parent = nullptr);
    ~CMBasicWidget() override;

    virtual void setupUI(const QJsonObject &detail) = 0;
    // 1 changes written, 0 none, -1 a required value missing, -2 sensitive words ("extInfo"),
    // -3 a sensitive-word check that did not come back ("extMsg" says why): nothing is saved
    // unchecked.
    virtual int getSaveDataJsonOnject(QJsonObject &out, bool checkOnly);
    virtual void updateData(const QString &key);

    // Blocks in a nested loop until this very check's request ends, by its answer or by the
    // request layer; a check that failed finds no words and leaves checkFailure() set.
    std::pair<bool, QString>
    checkCurPageSensitive(const QString &text, const QString &isCode, const QString &isTxt);
    // Why the last check could not tell whether the text is clean; empty after an answer.
    QString checkFailure() const { return m_checkFailure; }

    void setProductCode(const QString &code) { m_productCode = code; }
    QString productCode() const { return m_productCode; }
    bool isSetUp() const { return m_initialized; }
    // True while the page waits inside a sensitive-word check.
    bool isWaiting() const { return m_waiting; }

protected:
    bool m_initialized = false;
    QString m_productCode;
    bool m_sensitive = false;
    QString m_sensitiveWords;
    QEventLoop *m_waitLoop = nullptr;

    // After a check: -3 with the failure put in out when it did not come back, else 0.
    int failedCheck(QJsonObject &out) const;

private:
    void onSensitiveAnswer(int err_code, const QJsonObject &obj);

    // The number of the sensitive-word check under way; answers of earlier ones are dropped.
    int m_check = 0;
    bool m_waiting = false;
    QString m_checkFailure;
};

#endif // CMBASICWIDGET_H
