#pragma once

#include <string>

/// Where resources and caches are.
namespace PathUtils {

using Prefix = const std::string;

inline Prefix tablePath = "/exp/exp_bytes/";
inline Prefix platName = "Android";
inline Prefix bundleFilePathRoot = "/res/buildRes/";
inline Prefix AssetBundlesOutPutPath = "Assets/StreamingAssets";

inline Prefix localIconPath = "Texture/Icon/";
inline Prefix localTopicPath = "Texture/Topic/";
inline Prefix localMedalIcon = "Texture/medal/";
inline Prefix localAvaterBox = "Texture/IconBox/";
inline Prefix localRoom = "Texture/room/";
inline Prefix Progressbar = "Texture/Progressbar/";
inline Prefix Line = "Texture/Line/";
inline Prefix Hook = "Texture/Hook/";
inline Prefix localPropIcon = "Texture/PropIcon/";

inline Prefix obstaclePre = "Prefabs/Obstacle/";
inline Prefix uiPre = "Prefabs/UI/";
inline Prefix uiModPre = "Prefabs/UI/Normal/";
inline Prefix modelPre = "Prefabs/Model/";
inline Prefix propPre = "Prefabs/Prop/";
inline Prefix levelPre = "Prefabs/Level/";
inline Prefix skillPre = "Prefabs/Skill/";
inline Prefix SmearPre = "Prefabs/Smear/";
inline Prefix commonEffPre = "Prefabs/Effect/Common/";
inline Prefix skillEffPre = "Prefabs/Effect/Skill/";
inline Prefix sceneEffPre = "Prefabs/Effect/Scene/";
inline Prefix buffIconPre = "Prefabs/Effect/BuffIcon/";
inline Prefix effectPre = "Prefabs/Effect/";
inline Prefix screenPre = "Screen/";
inline Prefix material = "Material/";

/// The folder of everything that outlasts a run.
std::string persiPath();
/// The URL under which the packaged files are read.
std::string dataPath();
/// The address of the remote resource version file.
std::string versionUrl();

// Each of these three folders is created when it is missing.
std::string JsonSavePath();
std::string ABPath();
std::string WebImageSavePath();
// URLs for reading them.
std::string JsonReadPath();
std::string LoadABPath();

/// By the number of a build target; empty for one that the game is not made for.
std::string GetPlatformName(int target);
std::string GetAssetOutPath(int target);

}  // namespace PathUtils
