#ifndef SEARCHLINEEDIT_H
#define SEARCHLINEEDIT_H

#include "mainframe/PluginSet.h"

#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QPointer>

class QListWidget;
class QListWidgetItem;
class UseHisAccess;
class UseHisWidget;

// The other front end's search box for menus and apps: every text change lists the catalogue's
// matches in a pop-up under the box; a box marked "homePageSearch" = "hps" also shows the
// account's usage history while empty.
class SearchLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchLineEdit(QWidget *parent = nullptr);
    ~SearchLineEdit() override;

    void controlHisWidget();
    void initHisWidget();
    int getSelectedIndex() const;

    QWidget *resultPopup() const { return m_resultPopup; }
    QListWidget *resultList() const { return m_list; }
    UseHisWidget *historyPopup() const;

signals:
    void resultSelected();

public slots:
    void popResult(QString text);
    void selectResult(QListWidgetItem *item);
    void onReturnPressed();
    void textCheck(QString new_text);
    void hideListWidget();
    void hidePopWidget(QPoint cur_point);
    void hideHisWidget(QPoint cur_point);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void warningHint();

private:
    bool isHomePageSearch() const;
    void closeHistory();

    QList<PluginSet::Plugin> m_results;
    QWidget *m_resultPopup = nullptr;
    QListWidget *m_list = nullptr;
    QPointer<UseHisWidget> m_history;
    UseHisAccess *m_reader = nullptr;
};

#endif // SEARCHLINEEDIT_H
