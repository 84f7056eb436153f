#pragma once

namespace ds {

// Makes the SDK layers' settings and state readable (and the settings
// writable) by name, for scenarios: "AdNetwork.fill",
// "MediationAds.bannerShown", "DirectAds.metaData".
void RegisterSdkValues();

}  // namespace ds
