#ifndef APPFULLTIPSDIALOG_H
#define APPFULLTIPSDIALOG_H

#include "widgets/Rt9GridImage.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The tip "提示" that the shortcut row already holds seven apps. It only informs: "确定" and
// the close button close it, and it deletes itself then.
class AppFullTipsDialog : public QWidget
{
    Q_OBJECT
public:
    explicit AppFullTipsDialog(QWidget *parent = nullptr);

    void setDiglogTxt(const QString &text);
    void changeTitleSkin(const HomeFrameDataStr::skinColorStr &skin);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_close_clicked();
    void on_pushButton_clicked();

private:
    Rt9GridImage m_shadow;
    QWidget *m_title = nullptr;
    QLabel *m_text = nullptr;
};

#endif // APPFULLTIPSDIALOG_H
