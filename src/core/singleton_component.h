// Base of scene components of which exactly one is expected (GameManager):
// Instance() gives the cached one, or looks for the first live one.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"

template <class T>
class SingletonComponent : public platform::Component {
public:
    // The cached instance; when there is none (never set, or its object was
    // destroyed) the first live T, cached. nullptr and "<T> is nothing" when
    // no live T exists.
    static T* Instance() {
        if (instance && !instance->node().destroyed()) return instance;
        instance = nullptr;
        if (platform::Engine::exists()) instance = platform::Engine::current().findComponent<T>();
        if (!instance) platform::log::debug(typeName() + " is nothing");
        return instance;
    }

protected:
    SingletonComponent() = default;
    // The destructor, not onDestroy, forgets the cache: subclasses need not
    // remember to call up, and a freed instance is never handed out.
    ~SingletonComponent() override {
        if (instance == this) instance = nullptr;
    }

private:
    static std::string typeName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        return name;
    }

    static inline T* instance = nullptr;
};
