#ifndef QRICHTEXTEDIT_H
#define QRICHTEXTEDIT_H

#include <QString>
#include <QWidget>

class JsContext;
class QWebEngineView;

// The PC description's rich-text editor: a web view on our editor page beside the program,
// talked to through JsContext.
class QRichTextEdit : public QWidget
{
    Q_OBJECT
public:
    explicit QRichTextEdit(QWidget *parent = nullptr);

    // Does nothing when the editor page is missing.
    void setHtmlContent(const QString &html);
    // "HtmlIsNotExist" when the editor page is missing; see JsContext::getHtmlContent.
    QString getHtmlContent(bool *answered = nullptr);

    bool pageExists() const { return m_pageExists; }
    JsContext *jsContext() const { return m_jsContext; }
    QWebEngineView *webView() const { return m_webView; }

    static QString pagePath();

private:
    QWebEngineView *m_webView = nullptr;
    JsContext *m_jsContext = nullptr;
    bool m_pageExists = false;
};

#endif // QRICHTEXTEDIT_H
