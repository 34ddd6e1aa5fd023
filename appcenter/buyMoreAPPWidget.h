#ifndef BUYMOREAPPWIDGET_H
#define BUYMOREAPPWIDGET_H

#include <QWidget>

class QFrame;
class QLabel;

// The card "订购更多应用" after the last in-service app: it opens the service market.
class buyMoreAPPWidget : public QWidget
{
    Q_OBJECT
public:
    explicit buyMoreAPPWidget(QWidget *parent = nullptr);

    void setWidgetEnabled(bool enabled);
    QFrame *frame() const { return m_frame; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUi();
    void setHover(bool hover);

    bool m_enabled = true;
    QFrame *m_frame = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
};

#endif // BUYMOREAPPWIDGET_H
