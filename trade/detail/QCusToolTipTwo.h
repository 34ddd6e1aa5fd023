#ifndef QCUSTOOLTIPTWO_H
#define QCUSTOOLTIPTWO_H

#include <QWidget>

class QLabel;
class QTimer;

// The two-row sibling of QCusToolTip: an icon and a text per row, for the two results of one
// save. One exists at a time; closing deletes it.
class QCusToolTipTwo : public QWidget
{
    Q_OBJECT
public:
    enum TipType_e { WARING_TYPE = 0, VALID_TYPE = 1, ERROR_TYPE = 2 };

    static QCusToolTipTwo *getInstance();
    static QCusToolTipTwo *current() { return s_instance; }
    ~QCusToolTipTwo() override;

    void setIconLabel(TipType_e first, TipType_e second);
    void setText(const QString &first, const QString &second);
    int getLabeltextWidth() const;
    void setShowText(const QPoint &pos, int msec);
    void setShowText(const QPoint &pos, const QString &first, const QString &second, int msec);
    void setShadowVisible(bool visible) { Q_UNUSED(visible) }

    QTimer *displayTimer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void onDisplayTimeout();

private:
    QCusToolTipTwo();
    static QString picture(TipType_e type);
    void fitLabel(QLabel *label, const QString &text, int width);

    QLabel *m_icon1 = nullptr;
    QLabel *m_icon2 = nullptr;
    QLabel *m_text1 = nullptr;
    QLabel *m_text2 = nullptr;
    QTimer *m_timer = nullptr;
    bool m_failure = false;

    static QCusToolTipTwo *s_instance;
};

#endif // QCUSTOOLTIPTWO_H
