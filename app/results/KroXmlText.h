// The text of a workbook part as it is written: long stretches go straight
// through a pointer into room made beforehand. A std::string would fill every
// byte it grows by before the writer could put anything there, and a sheet of
// a row per day is megabytes long.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/KroLargeAllocator.h"

class KroXmlText {
public:
    // At least `bytes` bytes of room after the end; write them through the
    // pointer returned, then call SetEnd.
    char* Room(std::size_t bytes) {
        if (capacity_ - size_ < bytes) Grow(size_ + bytes);
        return data_.get() + size_;
    }
    void SetEnd(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

    void Reserve(std::size_t bytes) {
        if (bytes > capacity_) Grow(bytes);
    }
    void clear() { size_ = 0; }
    void append(const char* begin, const char* end) { *this += std::string_view(begin, static_cast<std::size_t>(end - begin)); }
    void push_back(char c) { *Room(1) = c, ++size_; }
    KroXmlText& operator+=(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
        return *this;
    }
    std::string_view View() const { return {data_.get(), size_}; }

private:
    void Grow(std::size_t needed) {
        std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_ * 2;
        if (capacity < needed) capacity = needed;
        std::unique_ptr<char[], Free> grown(static_cast<char*>(KroAllocateLarge(capacity)));
        if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = capacity;
    }

    struct Free {
        void operator()(char* block) const noexcept { KroFreeLarge(block); }
    };
    std::unique_ptr<char[], Free> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
