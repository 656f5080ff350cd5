target_sources(tolva_core PRIVATE
  model/AccessibleText.cpp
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
  model/PictureSources.cpp
  model/PastedHtml.cpp
)
