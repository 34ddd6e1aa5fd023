#ifndef COMMONPAGEMENUBAR_H
#define COMMONPAGEMENUBAR_H

#include <QWidget>

class BtnIconStatus;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

// The page container's first-level menu: one menu icon button per entry in a row that scrolls
// by page; buttons cut off at an edge are disabled and fade out.
class CommonPageMenuBar : public QWidget
{
    Q_OBJECT
public:
    explicit CommonPageMenuBar(QWidget *parent = nullptr);

    void setMenuContent(const QStringList &names, const QStringList &icons, int height);
    void setBtnGradualChange();
    void setOtherBtnChceked(bool checked);

    QList<QAbstractButton *> buttons() const;
    QHBoxLayout *buttonLayout() const { return m_layoutBtn; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QWidget *btnWidget() const { return m_btnWidget; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *latterButton() const { return m_latter; }
    // Shows or hides the arrows for the row's current width (run 50 ms after the row resized).
    void updateArrows();

signals:
    void signalButtonClicked(QAbstractButton *btn, int id, bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onButtonClicked(int id);
    void on_btn_previous_clicked();
    void on_btn_latter_clicked();

private:
    void wireButton(BtnIconStatus *button,
                    int index,
                    const QStringList &childNames,
                    const QStringList &childIds,
                    const QString &id);

    QHBoxLayout *m_layout = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_btnWidget = nullptr;
    QHBoxLayout *m_layoutBtn = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_latter = nullptr;
    QButtonGroup *m_group = nullptr;
    int m_lastClicked = -1;
};

#endif // COMMONPAGEMENUBAR_H
