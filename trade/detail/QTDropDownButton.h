/*
 * Declares a button whose menu holds pictures: addItem fills it, and a pick comes back through
 * pixmapFlag as the picture's path.
 */
#ifndef QTDROPDOWNBUTTON_H
#define QTDROPDOWNBUTTON_H

#include <QIcon>
#include <QPushButton>
#include <QString>

class QAction;
class QMenu;

// A push button with a menu of pictures; picking one emits the picture's path.
class QTDropDownButton : public QPushButton
{
    Q_OBJECT
public:
    QTDropDownButton(const QString &text, QWidget *parent = nullptr);
    QTDropDownButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    ~QTDropDownButton() override;

    void addItem(const QString &path);
    void menushow(const QPoint &pos);
    QMenu *dropMenu() const { return m_menu; }

signals:
    void pixmapFlag(QString path);
    void menutriged();

protected slots:
    void menuAboutToShow() { }
    void menuTriggered(QAction *action);

private:
    // Owned by the button: both constructors make it without a parent, and the destructor deletes
    // it.
    QMenu *m_menu = nullptr;
    QString m_itemPath;
};

#endif // QTDROPDOWNBUTTON_H
