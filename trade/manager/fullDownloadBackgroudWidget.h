#ifndef FULLDOWNLOADBACKGROUDWIDGET_H
#define FULLDOWNLOADBACKGROUDWIDGET_H

#include <QWidget>

class QVBoxLayout;
class TradeFullDownLoadWindow;

// The overlay over the trade manager page that holds the full-download dialog in its middle
// and keeps clicks off the page while it is open.
class fullDownloadBackgroudWidget : public QWidget
{
    Q_OBJECT
public:
    explicit fullDownloadBackgroudWidget(QWidget *parent);
    ~fullDownloadBackgroudWidget() override;

    // The window manager's opener: nothing while an order download runs or an overlay is open.
    static void open(QWidget *parent, bool hideCancel);
    static const char *const windowName;

    void hideCancelButton();
    void updateWindowPosition();
    TradeFullDownLoadWindow *dialog() const { return m_dialog; }

signals:
    void hideCancelBtn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TradeFullDownLoadWindow *m_dialog = nullptr;
};

#endif // FULLDOWNLOADBACKGROUDWIDGET_H
