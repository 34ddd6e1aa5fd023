#ifndef SYSTEMSETWINDOW_H
#define SYSTEMSETWINDOW_H

#include <QDialog>
#include <QVariant>

class QVariantAnimation;
class QTabWidget;

// "偏好设置": the security, file-folder, prompt-sound and cache-cleaning pages in tabs; the
// window's height follows the chosen page.
class SystemsetWindow : public QDialog
{
    Q_OBJECT
public:
    SystemsetWindow(const QString &windowName, QWidget *parent = nullptr);
    ~SystemsetWindow() override;

    // The window height of each tab.
    static int pageHeight(int index);
    QVariantAnimation *heightAnimation() const { return m_animation; }

private slots:
    void onTabIndexChanged(int index);
    void onAnimaValueChanged(QVariant value);

private:
    QTabWidget *m_tabs = nullptr;
    QVariantAnimation *m_animation = nullptr;
};

#endif // SYSTEMSETWINDOW_H
