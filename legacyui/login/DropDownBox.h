#ifndef DROPDOWNBOX_H
#define DROPDOWNBOX_H

#include "widgets/Rt9GridImage.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class CustomDisplayWidget;
class QScrollArea;
class QVBoxLayout;

// The pop-up list of the accounts remembered on this machine, below the login's account field.
class DropDownBox : public QWidget
{
    Q_OBJECT
public:
    explicit DropDownBox(QWidget *parent = nullptr);

    void init();
    void setContent(const QVector<QStringList> &rows);
    void addterms(QVector<QStringList> rows);
    void adjustReltiveSize(const int &height);
    int rowCount() const;

public slots:
    void deleteAccount(QString account);
    void selectedIterm(QString account);

signals:
    void deleteAcc(int op_code, int index);
    void selectedAcc(QString account);
    void hideDropBox();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    int boxHeightFor(int contentHeight) const;
    void deleteRow(CustomDisplayWidget *row);

    Rt9GridImage m_grid;
    int m_rowHeight = 40;
    int m_margin = 8;
    QVector<QStringList> m_rows;
    QVBoxLayout *verticalLayout = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
};

#endif // DROPDOWNBOX_H
