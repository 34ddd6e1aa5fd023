#ifndef LINEEDITDELEGATE_H
#define LINEEDITDELEGATE_H

#include <QAbstractItemDelegate>
#include <QStyledItemDelegate>

class QLineEdit;

// The cell editor of editable tables: a line edit with optional integer or decimal validation,
// a length limit and a red required-field state. The hosting code sets the delegate's property
// "redborder" to mark required cells; each editor then keeps its own mark until it is edited.
class LineEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LineEditDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor,
                      QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor,
                              const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    void onClearRedBorder(QLineEdit *edit);

    qint64 m_intMin = -1;
    qint64 m_intMax = -1;
    double m_doubleBottom = -1.0;
    double m_doubleTop = -1.0;
    int m_maxLength = -1;
    int m_decimals = 2;
    QString m_placeholder;

public slots:
    void oneditTextChanged(const QString &text);
    void onCloseEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint = NoHint);
};

#endif // LINEEDITDELEGATE_H
