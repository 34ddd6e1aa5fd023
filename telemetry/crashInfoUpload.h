#ifndef CRASHINFOUPLOAD_H
#define CRASHINFOUPLOAD_H

#include "crashInfoStr.h"

#include <QDialog>

class Rt9GridImage;
namespace Ui {
class crashInfoUpload;
}

// "崩溃上报": asks for a QQ number and a mobile number after a crash before the main window
// was shown. Both buttons hand back what was typed; Escape hands back nothing.
class crashInfoUpload : public QDialog
{
    Q_OBJECT
public:
    // version: the crashed program's version text, shown after "当前版本:v".
    explicit crashInfoUpload(QWidget *parent = nullptr, const QString &version = QString());
    ~crashInfoUpload() override;

    void getCrashInfo(UpLoadInfoStr &info) const;

private slots:
    void on_pushButton_close_clicked();
    void on_pushButton_submit_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::crashInfoUpload *ui;
    Rt9GridImage *m_shadow;
};

#endif // CRASHINFOUPLOAD_H
