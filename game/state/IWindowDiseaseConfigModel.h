#pragma once
// Marks the diseases of the throat's inner window.

namespace QuenbyKids::Molari::Core::Config {

class IWindowDiseaseConfigModel {
public:
    virtual ~IWindowDiseaseConfigModel() = default;
};

}  // namespace QuenbyKids::Molari::Core::Config
