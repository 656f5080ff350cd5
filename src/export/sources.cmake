target_sources(tolva_core PRIVATE
  export/ColorToHtml.cpp
  export/HtmlTags.cpp
  export/LinkHref.cpp
  export/LineCell.cpp
  export/PageWalk.cpp
  export/PageLists.cpp
  export/HtmlBody.cpp
  export/PagePictures.cpp
  export/PictureFolder.cpp
  export/PageFile.cpp
  export/HtmlPage.cpp
  export/Utf8Styles.cpp
  export/Utf8Page.cpp
  export/PageType.cpp
  export/PageStaging.cpp
)
