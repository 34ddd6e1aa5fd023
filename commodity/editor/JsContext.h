#ifndef JSCONTEXT_H
#define JSCONTEXT_H

#include <QObject>
#include <QString>

class QEventLoop;

// The bridge between the description editor and its web page, on the channel "richText".
// Showing goes to the page once it is ready; reading waits for the page in a short nested loop.
class JsContext : public QObject
{
    Q_OBJECT
public:
    explicit JsContext(QObject *parent = nullptr);
    ~JsContext() override;

    // Sent at once when the page is ready; otherwise kept and sent when it says "isready".
    void setHtmlContent(const QString &html);
    // The page's HTML; *answered turns false when the page gave no answer in time, so the
    // caller can keep what it had instead of taking the empty text for deleted content.
    QString getHtmlContent(bool *answered = nullptr);
    void sendMsgToHtml(const QString &msgType, const QString &msgText);

    bool isReady() const { return m_isReady; }
    // "<img src='URL' alt='' />" for an http(s) address, escaped; empty for anything else.
    static QString imageElement(const QString &url);

    static constexpr int ShowWaitMs = 1000;
    static constexpr int ReadWaitMs = 500;

signals:
    void sendMsg(const QString &msgType, const QString &msgText);

public slots:
    void onWebMessage(const QString &msgType, const QString &msgText);

private:
    // True when the wait was ended by the awaited message, false at the time-out.
    bool wait(int milliseconds);
    void stopWait();
    void chooseImage();

    QEventLoop *m_waitLoop = nullptr; // the running wait, if any
    QString m_content;
    bool m_isReady = false;
    bool m_reading = false;
    bool m_answered = false;
    bool m_choosing = false;
    bool m_hasPending = false;
    QString m_pending;
};

#endif // JSCONTEXT_H
