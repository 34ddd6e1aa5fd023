#ifndef LOGBGFRAME_H
#define LOGBGFRAME_H

#include "widgets/Rt9GridImage.h"

#include <QWidget>

namespace Ui {
class logBgFrame;
}

// The login window's rounded, shadowed background, painted from a nine-grid picture.
class logBgFrame : public QWidget
{
    Q_OBJECT
public:
    explicit logBgFrame(QWidget *parent = nullptr);
    ~logBgFrame() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::logBgFrame *ui;
    Rt9GridImage m_background;
};

#endif // LOGBGFRAME_H
