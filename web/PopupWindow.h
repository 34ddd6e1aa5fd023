#ifndef POPUPWINDOW_H
#define POPUPWINDOW_H

#include <QUrl>
#include <QWidget>

class QLineEdit;
class QWebEngineView;

// A stand-alone pop-up browser window: an address line over a web view.
class PopupWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PopupWindow(QWidget *parent = nullptr);

    QLineEdit *addressLine() const { return m_url; }
    QWebEngineView *view() const { return m_view; }

private slots:
    void setUrl(QUrl url);
    void adjustGeometry(QRect newGeometry);

private:
    QLineEdit *m_url = nullptr;
    QWebEngineView *m_view = nullptr;
};

#endif // POPUPWINDOW_H
