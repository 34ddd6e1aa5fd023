#ifndef LIGHTTEXTBACKBOX_H
#define LIGHTTEXTBACKBOX_H

#include <QCheckBox>

// A check box that can mark its text with a light-blue box (a search hit).
class LightTextBackBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit LightTextBackBox(QWidget *parent = nullptr);

    void setSelectBackVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_backVisible = false;
};

#endif // LIGHTTEXTBACKBOX_H
