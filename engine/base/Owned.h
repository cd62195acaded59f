#pragma once
// A public event or signal member that only its owner raises: everyone sees the
// face's listen-only sink (connect, disconnect, count); the class named as Owner
// also reaches its invoke or dispatch, which the sink keeps protected.
//
//   class Screen {
//   public:
//       Owned<Screen, Event<int, int>> Resized;   // others: Resized.Connect(...)
//   };                                           // Screen: Resized.Invoke(w, h)

namespace Engine {

template <class Owner, class Face>
class Owned final : public Face::Sink {
    friend Owner;
};

}  // namespace Engine
