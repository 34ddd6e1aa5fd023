#ifndef TITLETABANIMATIONWIDGET_H
#define TITLETABANIMATIONWIDGET_H

#include <QStringList>
#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QVariantAnimation;

// A row of package buttons with a blue underline that slides under the chosen one.
class TitleTabAnimationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleTabAnimationWidget(QWidget *parent = nullptr);

    void addModuleBtn(const QStringList &titles);
    int underlineX() const { return m_lineX; }
    QVariantAnimation *animation() const { return m_animation; }
    QButtonGroup *buttonGroup() const { return m_group; }

    static const int buttonWidth = 108;
    // The button plus twice the layout spacing and the separator between two buttons.
    static const int buttonPitch = 111;

signals:
    void signalBtnclicked(int indexId);

public slots:
    void onbuttonClicked(int index);
    void onvalueChanged(QVariant variant);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_titleLayout = nullptr;
    QVariantAnimation *m_animation = nullptr;
    QButtonGroup *m_group = nullptr;
    int m_previous = 0;
    int m_current = 0;
    int m_lineX = 0;
    bool m_hasButtons = false;
};

#endif // TITLETABANIMATIONWIDGET_H
