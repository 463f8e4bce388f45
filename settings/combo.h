#pragma once

// Choice tables: what a drop-down list shows, what the configuration file stores for it, and
// which entry is the default.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

struct TComboMapItem {
    std::string_view Text;  // shown in the list
    std::string_view Value; // written to and read from the file
    bool IsDefault;
};

using ChoiceTable = std::span<const TComboMapItem>;

extern const ChoiceTable InfoRangeItems;
extern const ChoiceTable BaudRateItems;
extern const ChoiceTable MessagesItems;
extern const ChoiceTable AreaItems;
extern const ChoiceTable AircraftTypeItems;
extern const ChoiceTable LogIntervalItems;

// A drop-down list that keeps its rows in the order appended and has exactly one selected row
// once filled. The window adapts a combo box to it; tests use MemoryChoiceList.
class ChoiceList {
public:
    virtual ~ChoiceList() = default;
    virtual void Clear() = 0;
    virtual void Append(std::string_view text) = 0;
    virtual void SetSelectedIndex(int index) = 0;
    // -1 when no row is selected.
    virtual int SelectedIndex() const = 0;
    // Empty for an index that names no row.
    virtual std::string Text(int index) const = 0;
};

class MemoryChoiceList final : public ChoiceList {
public:
    void Clear() override;
    void Append(std::string_view text) override;
    void SetSelectedIndex(int index) override;
    int SelectedIndex() const override { return selected_; }
    std::string Text(int index) const override;
    int Count() const;

private:
    std::vector<std::string> rows_;
    int selected_ = -1;
};

// Index of the table's default row: the last row marked default, or 0 when none is.
int DefaultIndex(ChoiceTable table);

// The Value of the row at index, or the default row's for an index that names no row.
std::string_view ComboIndexValue(ChoiceTable table, int index);

// The index of the last row whose Value equals value exactly, or the default row's.
int ComboValueIndex(ChoiceTable table, std::string_view value);

// Replaces the list's rows with the table's texts and selects the default row.
void FillComboBox(ChoiceList& list, ChoiceTable table);

// Selects the last row whose Value equals value exactly, or the default row if none does.
void SelectComboValue(ChoiceList& list, ChoiceTable table, std::string_view value);

// The Value of the last row whose Text equals text exactly, or the default row's Value.
std::string ComboTextToValue(ChoiceTable table, std::string_view text);

} // namespace varnix
