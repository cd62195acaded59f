#include "game/state/SaveManager.h"

namespace QuenbyKids::Molari::Saving {

std::shared_ptr<IPlayerSave> SaveManager::SaveData() {
    if (!_saveData) Load();
    return _saveData;
}

void SaveManager::Save() {
    if (!_saveData) Load();
    SaveProvider->Save(*_saveData);
}

void SaveManager::Load() {
    if (_saveData) {
        // Also drops what others attached to the old record directly: it is no longer saved.
        _saveData->OnBackgroundChange().RemoveAllListeners();
        _saveData->OnMoneyChange().RemoveAllListeners();
        _saveData->OnGameDayIncrease().RemoveAllListeners();
    }
    _saveData = SaveProvider->Load();
    _saveData->OnGameDayIncrease().AddListener(this, &SaveManager::RelayGameDay);
    _saveData->OnBackgroundChange().AddListener(this, &SaveManager::RelayBackground);
    _saveData->OnMoneyChange().AddListener(this, &SaveManager::RelayMoney);
}

}  // namespace QuenbyKids::Molari::Saving
