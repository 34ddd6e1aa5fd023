/*
 * Declares a section that is filled through one of two addItems overloads, one for texts with
 * their buttons and one for ready-made widgets. The section keeps the kind it was given, so that a
 * later change of width can be answered without the caller's help.
 */
#ifndef HISCATEGORYWIDGET_H
#define HISCATEGORYWIDGET_H

#include <QStringList>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;

// One titled section of the history pop-up: a row of search texts (kind 0), a grid of menus
// (kind 1) or a row of apps (kind 2).
class HisCategoryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HisCategoryWidget(QWidget *parent = nullptr);

    void setTtileInfo(const QString &title);
    void addItems(const QStringList &keys, const QVector<QPushButton *> &buttons, int kind);
    void addItems(const QVector<QWidget *> &widgets, int kind);
    void addUsedMenus(const QVector<QWidget *> &widgets);
    void addUsedApps(const QVector<QWidget *> &widgets);
    void applyNewLayout(int width);
    int calcKeyColNum(int width);
    void adjustHisKey(int width);
    void setHisKeyLayout();
    void setUsedMenuLayout();
    void setUsedAppLayout();
    int getRowNum(int kind) const { return kind == 2 ? 2 : 1; }
    int getColNum(int kind) const { return kind == 1 ? 5 : 10; }
    // Returns a new spacer on each call; the layout it is added to takes ownership.
    QSpacerItem *getFreeHSpacer() const;

    QWidget *itemArea() const { return m_items; }
    QGridLayout *gridLayout() const { return m_grid; }
    QHBoxLayout *rowLayout() const { return m_row; }
    int kind() const { return m_kind; }

public slots:
    void btnInfo();

signals:
    void itemInfo(QString name, QString code, int type, int app_type);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QHBoxLayout *rowOnce();
    void fillKeyRow(int count);

    QLabel *m_title = nullptr;
    QWidget *m_items = nullptr;
    // At most one of these two layouts exists, since both would sit on m_items; the accessors
    // return null until then.
    QGridLayout *m_grid = nullptr;
    QHBoxLayout *m_row = nullptr;
    int m_kind = -1;
    QStringList m_keys;
    // Walked again on each refit, so the buttons must outlive their use here, including those
    // currently hidden.
    QVector<QPushButton *> m_buttons;
};

#endif // HISCATEGORYWIDGET_H
