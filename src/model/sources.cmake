target_sources(tolva_core PRIVATE
  model/CharModel.cpp
  model/CharFlags.cpp
  model/CssSize.cpp
  model/DocumentText.cpp
  model/FragmentScan.cpp
  model/HtmlTag.cpp
  model/ModelPaste.cpp
  model/HtmlSize.cpp
  model/LinkAddress.cpp
  model/Picture.cpp
  model/PictureCheck.cpp
  model/PictureSources.cpp
  model/PictureSize.cpp
  model/SiteAddress.cpp
  model/PastedHtml.cpp
)
