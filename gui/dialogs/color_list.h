#pragma once
// CColorList: the groups dialog's list; every item position has a colour,
// drawn as a swatch before the text.

#include <QListWidget>

#include <cstdint>
#include <vector>

#include "core/calendar/gruppen_liste.h"

namespace orvalo {

class CColorList : public QListWidget {
    Q_OBJECT

public:
    explicit CColorList(QWidget* parent = nullptr);

    void SetItemColor(int position, std::uint32_t colour);
    std::uint32_t ItemColor(int position) const;
    // Clears the list and adds the items with their colours.
    void Fill(const std::vector<GroupItem>& items);
    // Removes an item; the colours behind it move up with their items.
    void RemoveItem(int position);

private:
    std::vector<std::uint32_t> colours_;
};

}  // namespace orvalo
