#ifndef HEADVIEWWIDGET_H
#define HEADVIEWWIDGET_H

#include <QWidget>

class QLabel;
class QueryLabelTip;

// A header cell: its text, an optional question-mark tip and an optional edit icon.
class HeadViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HeadViewWidget(QWidget *parent = nullptr);
    ~HeadViewWidget() override;

    void setContentLabel(const QString &text);
    void setColumnIsEdit(bool edit);
    void setColumnIsQuery(bool show, const QString &tip);

private:
    QLabel *m_content = nullptr;
    QueryLabelTip *m_query = nullptr;
    QLabel *m_edit = nullptr;
};

#endif // HEADVIEWWIDGET_H
