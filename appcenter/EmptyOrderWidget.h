#ifndef EMPTYORDERWIDGET_H
#define EMPTYORDERWIDGET_H

#include <QWidget>

class QLabel;

// The placeholder where a list of apps is empty. Kinds: 0 no app in service, 1 no expired
// app, 2 a search without result, 3 the home page's card without apps, 4 the ordered apps
// could not be read (the catalogue's message), 5 their query is still out; all but 1, 4 and 5
// offer the link "服务市场".
class EmptyOrderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EmptyOrderWidget(int layout, QWidget *parent = nullptr);

    int kind() const { return m_kind; }
    QLabel *link() const { return m_link; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUi(int layout);
    QLabel *label(const QString &text, const char *name, bool fixed = true);

    int m_kind = 0;
    QLabel *m_link = nullptr;
};

#endif // EMPTYORDERWIDGET_H
