// A fixed-capacity table of plain values that starts all zero without
// writing its memory: the storage comes zeroed from the allocator, so only
// the pages a run actually uses (the days of its record) are ever touched.
// Filling it with zero takes fresh zeroed storage the same way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace kro {

template <typename T, std::size_t N>
class ZeroedTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    ZeroedTable() : values_(Allocate()) {}
    ZeroedTable(const ZeroedTable& other) : values_(Allocate()) { std::copy(other.begin(), other.end(), begin()); }
    ZeroedTable& operator=(const ZeroedTable& other) {
        std::copy(other.begin(), other.end(), begin());
        return *this;
    }

    T& operator[](std::size_t i) { return values_.get()[i]; }
    const T& operator[](std::size_t i) const { return values_.get()[i]; }
    T* data() { return values_.get(); }
    const T* data() const { return values_.get(); }
    T* begin() { return values_.get(); }
    T* end() { return values_.get() + N; }
    const T* begin() const { return values_.get(); }
    const T* end() const { return values_.get() + N; }
    static constexpr std::size_t size() { return N; }

    void fill(const T& value) {
        if (value == T{}) {
            values_ = Allocate();
        } else {
            std::fill(begin(), end(), value);
        }
    }

private:
    struct Free {
        void operator()(T* values) const { std::free(values); }
    };

    static std::unique_ptr<T[], Free> Allocate() {
        // calloc makes the values (implicit-lifetime types) and zeroes them.
        auto* values = static_cast<T*>(std::calloc(N, sizeof(T)));
        if (values == nullptr) throw std::bad_alloc();
        return std::unique_ptr<T[], Free>(values);
    }

    std::unique_ptr<T[], Free> values_;
};

} // namespace kro
