#pragma once
// COM: one apartment per thread for as long as the object lives, and an owning interface pointer.
#include <objbase.h>
#include <utility>

namespace os {

class ApartamentoCom {
public:
    ApartamentoCom() : iniciado_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ApartamentoCom() {
        if (iniciado_) CoUninitialize();
    }
    ApartamentoCom(const ApartamentoCom&) = delete;
    ApartamentoCom& operator=(const ApartamentoCom&) = delete;

private:
    bool iniciado_;
};

template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(ComPtr&& outro) noexcept : ptr_(std::exchange(outro.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr&& outro) noexcept {
        std::swap(ptr_, outro.ptr_);
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() {
        if (ptr_) ptr_->Release();
    }
    Interface* operator->() const { return ptr_; }
    Interface* get() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // For functions that hand out a new reference.
    void** Saida() {
        if (ptr_) ptr_->Release();
        ptr_ = nullptr;
        return reinterpret_cast<void**>(&ptr_);
    }

private:
    Interface* ptr_ = nullptr;
};

}  // namespace os
