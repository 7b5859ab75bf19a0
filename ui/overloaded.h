#pragma once

namespace ui {

// Visits a std::variant with one lambda per alternative.
template<class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};

} // namespace ui
