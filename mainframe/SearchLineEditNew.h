#ifndef SEARCHLINEEDITNEW_H
#define SEARCHLINEEDITNEW_H

#include "PluginSet.h"
#include "homepage/UseHisWidget.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>

class AdjustSearchWidget;
class QListWidget;
class QListWidgetItem;
class UseHisAccess;

// The title bar's search field: lists catalogue matches under itself while text is typed and,
// while empty, shows the search history pop-up over the page area.
class SearchLineEditNew : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchLineEditNew(QWidget *parent = nullptr);
    ~SearchLineEditNew() override;

    int getSelectedIndex() const;
    void controlHisWidget();
    void initHisWidget();
    void initSearchWidget();

    QWidget *resultPopup() const { return m_resultPopup; }
    QListWidget *resultList() const { return m_list; }
    UseHisWidget *historyPopup() const { return m_history; }
    // The results and the history, as when the page under them changes.
    void closePopups();

signals:
    void resultSelected();

public slots:
    void popResult(QString text);
    void onReturnPressed();
    void textCheck(QString new_text);
    void selectResult(QListWidgetItem *item);
    void hidePopWidget(QPoint cur_point);
    void hideHisWidget(QPoint cur_point);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void warningHint();

private:
    void shrinkResults();
    void closeHistory();

    QWidget *m_resultPopup = nullptr;
    QPointer<UseHisWidget> m_history;
    UseHisAccess *m_reader = nullptr;
    qlonglong m_historyId = -1;
    QList<PluginSet::Plugin> m_results;
    QListWidget *m_list = nullptr;
    AdjustSearchWidget *m_placer = nullptr;
};

#endif // SEARCHLINEEDITNEW_H
