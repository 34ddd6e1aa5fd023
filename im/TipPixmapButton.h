#ifndef TIPPIXMAPBUTTON_H
#define TIPPIXMAPBUTTON_H

#include <QPointer>
#include <QPushButton>

class CommonTipMenu;
class PixLabel;

// A button that shows a picture (a QR code) with a caption just above itself while the pointer
// rests on it; the tip is a plain child of a given widget, not a pop-up window.
class TipPixmapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TipPixmapButton(QWidget *parent = nullptr);

    void setTipParent(QWidget *parent);
    void setTipSize(const QSize &size);
    void setPixmap(const QString &path, const QString &caption);

    CommonTipMenu *tip() const { return m_tip; }
    PixLabel *pixLabel() const { return m_label; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    CommonTipMenu *m_tip = nullptr;
    QPointer<QWidget> m_tipParent;
    PixLabel *m_label = nullptr;
};

#endif // TIPPIXMAPBUTTON_H
