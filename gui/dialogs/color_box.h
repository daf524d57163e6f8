#pragma once
// CColorBox: the group combo box. Besides text and value every item position
// has a colour, drawn as a swatch before the text, in the list and in the
// closed box alike.

#include <QComboBox>

#include <cstdint>
#include <vector>

#include "core/calendar/gruppen_liste.h"

namespace orvalo {

class CColorBox : public QComboBox {
    Q_OBJECT

public:
    explicit CColorBox(QWidget* parent = nullptr);

    void SetItemColor(int position, std::uint32_t colour);
    std::uint32_t ItemColor(int position) const;
    // Clears the box and adds the items with their colours.
    void Fill(const std::vector<GroupItem>& items);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::uint32_t> colours_;
};

}  // namespace orvalo
