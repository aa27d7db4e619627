<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="persistence-error-io-read">
        <source>The file could not be opened.</source>
        <translation>파일을 열 수 없습니다.</translation>
    </message>
    <message id="persistence-error-io-write">
        <source>The file could not be written to disk.</source>
        <translation>파일을 디스크에 쓸 수 없습니다.</translation>
    </message>
    <message id="persistence-error-malformed-document">
        <source>The file is damaged.</source>
        <translation>파일이 손상되었습니다.</translation>
    </message>
    <message id="persistence-error-data-from-the-future">
        <source>The file is incompatible with this program version. Please try updating your installation.</source>
        <translation>이 파일은 이 프로그램 버전과 호환되지 않습니다. 설치를 업데이트해 보십시오.</translation>
    </message>
    <message id="persistence-error-data-from-another-mother">
        <source>The file is incompatible with this program. Please use %1 to open this file.</source>
        <translation>이 파일은 이 프로그램과 호환되지 않습니다. %1(으)로 여십시오.</translation>
    </message>
    <message id="persistence-error-unsupported-file-type">
        <source>Unsupported file type: %1</source>
        <translation>지원되지 않는 파일 형식: %1</translation>
    </message>
    <message id="persistence-error-unsupported-url-scheme">
        <source>Unsupported URL type: %1</source>
        <translation>지원되지 않는 URL 유형: %1</translation>
    </message>
    <message id="persistence-error-no-printer">
        <source>No printer found. Please connect a printer.</source>
        <translation>프린터를 찾을 수 없습니다. 프린터를 연결하십시오.</translation>
    </message>
    <message id="persistence-error-print-failed">
        <source>The report could not be printed.</source>
        <translation>보고서를 인쇄할 수 없습니다.</translation>
    </message>
    <message id="persistence-error-too-large">
        <source>The file holds more data than this program can read.</source>
        <translation>파일에 이 프로그램이 읽을 수 있는 것보다 많은 데이터가 들어 있습니다.</translation>
    </message>
    <message id="persistence-error-file-write-protected">
        <source>The file %1 is write-protected.</source>
        <translation>파일 %1은(는) 쓰기 금지되어 있습니다.</translation>
    </message>
    <message id="persistence-error-link-loop">
        <source>The links at %1 lead in a circle and reach no file.</source>
        <translation>%1의 링크가 순환하여 어떤 파일에도 도달하지 않습니다.</translation>
    </message>
    <message id="persistence-error-folder-not-synced">
        <source>The file %1 was written, but the disk failed to secure its entry in the folder (%2): after a power cut the file may be missing or hold its earlier content.</source>
        <translation>파일 %1은(는) 기록되었지만 디스크가 폴더 안의 항목을 확정하지 못했습니다(%2). 정전 후에는 파일이 없거나 이전 내용을 가지고 있을 수 있습니다.</translation>
    </message>
    <message id="persistence-warning-content-left-out">
        <source>Parts of the file are damaged and were not loaded: %1. Saving the workspace under the same name will remove them for good.</source>
        <translation>파일의 일부가 손상되어 불러오지 못했습니다: %1. 같은 이름으로 작업 공간을 저장하면 영구적으로 삭제됩니다.</translation>
    </message>
    <message id="message-dialog-title-document-load-incomplete">
        <source>File loaded incompletely</source>
        <translation>파일이 불완전하게 로드됨</translation>
    </message>
    <message id="protocol-name">
        <source>Protocol</source>
        <translation>프로토콜</translation>
    </message>
    <message id="assay-name">
        <source>Assay</source>
        <translation>분석</translation>
    </message>
    <message id="persistence-error-results-not-settled">
        <source>The results could not be completed, so nothing was written. Please try again.</source>
        <translation>결과를 완료할 수 없어 아무것도 기록되지 않았습니다. 다시 시도하십시오.</translation>
    </message>
    <message id="persistence-error-disk-full">
        <source>There is not enough space on the disk in the folder %1.</source>
        <translation>폴더 %1의 디스크에 공간이 부족합니다.</translation>
    </message>
    <message id="persistence-error-disk-read-only">
        <source>The folder %1 lies on a disk that can only be read.</source>
        <translation>폴더 %1은(는) 읽기만 가능한 디스크에 있습니다.</translation>
    </message>
    <message id="persistence-error-no-write-permission">
        <source>There is no permission to write in the folder %1.</source>
        <translation>폴더 %1에 쓸 권한이 없습니다.</translation>
    </message>
    <message id="persistence-error-no-folder">
        <source>The folder %1 does not exist.</source>
        <translation>폴더 %1이(가) 존재하지 않습니다.</translation>
    </message>
    <message id="persistence-error-write-failed">
        <source>Writing in the folder %1 failed: %2</source>
        <translation>폴더 %1에 쓰지 못했습니다: %2</translation>
    </message>
</context>
</TS>
