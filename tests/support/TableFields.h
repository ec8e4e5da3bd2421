#pragma once
// The seven fields as a table, holding what the window shows for the default parameters.
#include "simulation/Intake.h"

#include <array>
#include <cstddef>
#include <string>

namespace pendrava::testing {

class TableFields final : public ParameterFields {
public:
    std::array<std::string, 7> texts = {"1.00", "1.00", "10.00", "10.00", "0.01", "1.00", "0.00"};
    std::string FieldText(ParameterField field) const override { return texts[static_cast<std::size_t>(field)]; }
    void SetFieldText(ParameterField field, const std::string& text) override
    {
        texts[static_cast<std::size_t>(field)] = text;
    }
    std::string& operator[](ParameterField field) { return texts[static_cast<std::size_t>(field)]; }
};

} // namespace pendrava::testing
