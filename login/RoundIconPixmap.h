#ifndef ROUNDICONPIXMAP_H
#define ROUNDICONPIXMAP_H

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// One round 50 x 50 avatar of the saved-account strip, with a hover ring and a close button.
class RoundIconPixmap : public QWidget
{
    Q_OBJECT
public:
    RoundIconPixmap(QWidget *parent, const QString &account, const QString &imagePath);

    // The picture at the path cut to the round mask; the mask itself when it does not load.
    static void getRoundPixMap(QPixmap &out, const QString &imagePath);
    // The picture cut to the round avatar mask, at the given size.
    static QPixmap maskedPixmap(const QString &imagePath, int size);
    // The add-account avatar never shows its close button.
    void HideCloseBtn(bool hide);

    QString account() const { return m_account; }

signals:
    void close_Round_Icon(QString account);
    void Img_clicked(QString account);
    void addAccount();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_avatarLabel = nullptr;
    QLabel *m_hoverLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QString m_account;
    bool m_closeHidden = false;
};

#endif // ROUNDICONPIXMAP_H
