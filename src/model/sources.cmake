target_sources(tolva_core PRIVATE
  model/AccessibleText.cpp
  model/AccessibleParts.cpp
  model/CharModel.cpp
  model/CharFlags.cpp
  model/ColorContrast.cpp
  model/DocumentText.cpp
  model/FragmentScan.cpp
  model/HtmlSize.cpp
  model/LinkAddress.cpp
  model/ParagraphAttributes.cpp
  model/Picture.cpp
  model/PageIcon.cpp
  model/PictureCheck.cpp
  model/PictureSize.cpp
  model/SiteAddress.cpp
)
