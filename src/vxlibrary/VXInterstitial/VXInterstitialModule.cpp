/*
 * Gives the template's four entry points empty bodies: a callback handed to init or
 * showInterstitial is dropped uncalled, so no click, close or result is ever reported.
 */
#include "vxlibrary/VXInterstitial/VXInterstitialModule.hpp"

namespace vxlibrary {

void VXInterstitialModule::init(const platform::TableRef& /*networkParams*/, Callback /*onClicked*/,
                                Callback /*onClosed*/) {}

void VXInterstitialModule::showInterstitial(const std::string& /*occasion*/, InterstitialResult /*result*/) {}

void VXInterstitialModule::interstitialEnabled(bool /*flag*/) {}

void VXInterstitialModule::cacheScreen(const std::string& /*occasion*/) {}

}  // namespace vxlibrary
