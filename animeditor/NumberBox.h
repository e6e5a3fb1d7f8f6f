#pragma once
// The transform panel's number fields: a number typed is taken as typed, to more decimals than
// the field shows (1.23456 stays 1.23456 and shows as 1.235 in a field of three decimals), and
// a field the user only passed through gives back nothing. A caption that never widens its
// panel: a long text is cut short with an ellipsis, its whole in the tooltip.

#include <QDoubleSpinBox>
#include <QLabel>

namespace quolm {

class CNumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    // The decimals a number keeps, whatever the field shows (a single-precision matrix keeps
    // no more of the numbers an animation holds).
    static constexpr int KeptDecimals = 6;

    CNumberBox(int shownDecimals, QWidget* parent = nullptr);

    int ShownDecimals() const { return Shown; }
    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;

private:
    int Shown;
};

class CElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit CElidedLabel(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quolm
